#pragma once
// Marks of what a save has been shown once (a teaching card, the first move by hand): optional
// store keys, so a store without one shows the thing. A mark goes with the progress's commit and
// never stops play: a store that refuses it is logged, and the thing shows again another time.

#include <string>

namespace game {

class main;

bool SeenInSave(const std::string& key);
void KeepSeen(main& game, const std::string& key);

}  // namespace game
