#pragma once
// Registers the SDK stand-ins' component types, so a scene may carry the ad network's host
// with its settings.

namespace engine {
class ComponentRegistry;
}

namespace engine::sdk {
void RegisterSdkComponents(ComponentRegistry& registry);
}  // namespace engine::sdk
