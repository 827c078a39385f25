#pragma once
// The "LevelDef" table and its process-wide instance. Read-only after loading; lookups that
// miss return nullptr and log nothing.

#include "config/definition_table.h"
#include "config/level_def.h"
#include "framework/single_instance.h"

namespace Config {

class LevelDefManager : public DefinitionTable<LevelDef> {
public:
    LevelDefManager() : DefinitionTable("LevelDef") {}
};

class LevelDefManagerInstance : public Utils::SingleInstance<LevelDefManager> {};

}  // namespace Config
