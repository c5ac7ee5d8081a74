/*
 * Turns a frame size into the design size through the engine's rule, keeps the result in one
 * shared record and hands it to the director. Until the rule first runs the getters return the
 * configured default size and a false 4:3 flag, so applyScreenRule has to come before any layout
 * that reads them.
 */
#include "frame/ScreenRule.h"

#include "engine/Director.h"
#include "frame/Config.h"

namespace Config {

namespace {

struct Screen {
    float width = CONFIG_SCREEN_WIDTH_DEFAULT;
    float height = CONFIG_SCREEN_HEIGHT_DEFAULT;
    bool is4x3 = false;
};

Screen& screen() {
    static Screen s;
    return s;
}

}  // namespace

void CONFIG_SCREEN_AUTOSCALE(float width, float height) {
    const engine::ScreenRule rule = engine::Director::screenRule(width, height);
    screen() = {rule.design.width, rule.design.height, rule.is4x3};
}

float CONFIG_SCREEN_WIDTH() { return screen().width; }
float CONFIG_SCREEN_HEIGHT() { return screen().height; }
bool CONFIG_4_3() { return screen().is4x3; }

void applyScreenRule() {
    auto& director = engine::Director::instance();
    const engine::Size frame = director.frameSize();
    CONFIG_SCREEN_AUTOSCALE(frame.width, frame.height);
    director.setDesignResolution(CONFIG_SCREEN_WIDTH(), CONFIG_SCREEN_HEIGHT(), engine::ResolutionPolicy::NoBorder);
}

}  // namespace Config
