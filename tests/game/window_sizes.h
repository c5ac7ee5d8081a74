#pragma once
// A client test run at the window's default size (1136x640) and at the narrowest screen (960x640):
// TEST_P on AtWindowSize<Fixture>, instantiated with kWindowSizes and named by windowSizeName.

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <string>

namespace clienttest {

template <class Base>
class AtWindowSize : public Base, public ::testing::WithParamInterface<engine::Size> {
protected:
    void beforeLaunch() override {
        Base::beforeLaunch();
        engine::Director::instance().setFrameSize(GetParam());
    }
};

inline const auto kWindowSizes = ::testing::Values(engine::Size{1136, 640}, engine::Size{960, 640});

inline std::string windowSizeName(const ::testing::TestParamInfo<engine::Size>& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" + std::to_string(static_cast<int>(info.param.height));
}

}  // namespace clienttest
