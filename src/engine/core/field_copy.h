#pragma once
// Copies the declared fields of one component into another of the same type; references whose
// target is a key of `remap` are pointed at its value (a template copy points into itself).

#include <unordered_map>

namespace engine {

class Component;
class Live;

using RemapTable = std::unordered_map<const Live*, Live*>;

void CopyFields(Component& from, Component& to, const RemapTable& remap);

}  // namespace engine
