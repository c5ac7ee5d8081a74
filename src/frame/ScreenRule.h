#pragma once
// The screen rule and the three screen globals it sets: the design size for the device's frame
// size, and whether it is one of the two 4:3 screens with a design size of their own.

namespace Config {

// 1024x768 and 2048x1536 give 952.32 by 714.24 with CONFIG_4_3 true; every other screen keeps
// the height 640 and takes the width width / (height / 640).
void CONFIG_SCREEN_AUTOSCALE(float width, float height);

float CONFIG_SCREEN_WIDTH();
float CONFIG_SCREEN_HEIGHT();
bool CONFIG_4_3();

// The display set-up: the rule for the director's frame size, then the design resolution of
// CONFIG_SCREEN_WIDTH by CONFIG_SCREEN_HEIGHT with a policy that fills the screen without borders.
void applyScreenRule();

}  // namespace Config
