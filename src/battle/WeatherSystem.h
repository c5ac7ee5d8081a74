#pragma once
// The weather over a battle: picked from the list the battle controller sets for the fight and
// built into the scene's description layer, over the ships and under their titles.

#include "engine/Node.h"

#include <string>
#include <vector>

namespace WeatherSystem {

inline constexpr int SUNDOWN = 1;
inline constexpr int STORMRAIN = 2;
inline constexpr int CLOUD_LESS = 3;
inline constexpr int CLOUD_MUCH = 4;
inline constexpr int SNOW = 5;

inline constexpr int CLOUDS_LESS = 10;
inline constexpr int CLOUDS_MUCH = 60;

// No list, no weather chosen (start-up, client restart, tests).
void load();

// The ids to choose from for the coming battle; every text entry stays in the list, made a whole
// number (one that is no number counts as 0, no weather, which builds the sundown).
void setRandomList(std::vector<int> ids);
void setRandomList(const std::vector<std::string>& ids);
// The full list 1 to 5.
std::vector<int> getRandomWeather();

// Picks from the list (sundown when it is empty or absent; kept as it was during a replay) and
// builds the weather into the layer. Returns the weather built.
int randomWeatherByList(engine::Node& layer);
// Builds a weather drawn from all five, ignoring the list and the current choice.
int randomWeather(engine::Node& layer);
// Builds one weather into the layer (an unknown id builds nothing).
void buildWeather(engine::Node& layer, int id);

int getCurrentWeather();
// Forgets the list; called when a battle is left.
void clear();

}  // namespace WeatherSystem
