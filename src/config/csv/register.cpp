/*
 * Adds CsvDataCached to the engine's component registry, the one type registered here.
 */
#include "config/csv/register.h"

#include "config/csv/csv_data_cached.h"
#include "engine/core/registry.h"

namespace Utils {
void RegisterCsvComponents(engine::ComponentRegistry& registry) {
    registry.Register<CsvDataCached>();
}
}  // namespace Utils
