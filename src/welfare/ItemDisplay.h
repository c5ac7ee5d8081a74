#pragma once
// The display record of one reward: a reward record made into the name, icon, quality and count
// a cell shows, from static tables only. The welfare centre makes them (ActivityPanel's
// getItemByData); the reward cells of the draws and events draw them.

#include <string>

struct ItemDisplay {
    std::string name;
    int count = 0;         // 1 for the amount kinds, whose amount is in the name
    std::string icon;      // a complete path when loc, else an image of the icon folder
    int quality = 0;
    int type = 0;
    std::string desc;
    bool isPart = false;   // draw the icon 82 wide
    bool ispieces = false; // put the piece mark on it
    bool loc = false;
    std::string fullname;  // blueprint pieces
    int shipType = 0, shipId = 0;   // blueprints
    int virtualtype = 0, value = 0; // virtual goods
    int luckgirlcount = 0;          // diamonds
};
