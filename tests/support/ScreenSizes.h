#pragma once
// A whole-client fixture run at each of the two screen sizes a screen must read well at: the
// window's default 1136x640 and the 3:2 screen's 960x640 (today's headless size). The size is the
// test's parameter; the director goes back to its default frame when the test ends.
//
//   class MyScreenTest : public testsupport::AtScreenSize<clienttest::ClientTest> {};
//   TEST_P(MyScreenTest, ...) { ... }
//   INSTANTIATE_TEST_SUITE_P(Screens, MyScreenTest, testsupport::kScreenSizes, testsupport::screenSizeName);

#include "engine/Director.h"
#include "frame/ScreenRule.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

template <class Base>
class AtScreenSize : public Base, public ::testing::WithParamInterface<engine::Size> {
protected:
    void beforeLaunch() override {
        Base::beforeLaunch();
        engine::Director::instance().setFrameSize(this->GetParam());
    }
    void TearDown() override {
        Base::TearDown();
        Config::applyScreenRule();
    }
};

inline const auto kScreenSizes = ::testing::Values(engine::Size{1136, 640}, engine::Size{960, 640});

inline std::string screenSizeName(const ::testing::TestParamInfo<engine::Size>& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" + std::to_string(static_cast<int>(info.param.height));
}

}  // namespace testsupport
