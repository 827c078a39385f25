#pragma once
// The "ShopDef" table and its process-wide instance. Read-only after loading; lookups that
// miss return nullptr and log nothing.

#include "config/definition_table.h"
#include "config/shop_def.h"
#include "framework/single_instance.h"

namespace Config {

class ShopDefManager : public DefinitionTable<ShopDef> {
public:
    ShopDefManager() : DefinitionTable("ShopDef") {}
};

class ShopDefManagerInstance : public Utils::SingleInstance<ShopDefManager> {};

}  // namespace Config
