/*
 * Registers the network's host alone; the views are added in code through AddComponent.
 */
#include "engine/sdk/register.h"

#include "engine/core/registry.h"
#include "engine/sdk/ad_network_host.h"

namespace engine::sdk {
void RegisterSdkComponents(ComponentRegistry& registry) {
    registry.Register<AdNetworkHost>();
}
}  // namespace engine::sdk
