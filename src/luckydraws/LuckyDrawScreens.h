#pragma once
// The lucky draws' result, detail and rules screens, none a module of its own: the module list
// loads each draw's with its screen's row.

namespace LuckyDrawScreens {

void loadTanbao();
void loadXianshizhanjian();
void loadLimitCaptain();
void loadDenglufanpai();

}  // namespace LuckyDrawScreens
