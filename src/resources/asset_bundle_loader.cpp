/*
 * Opens a bundle and loads its assets by name, with the state kept in a shared Core to which the
 * public methods forward. A synchronous open is done within the call; an asynchronous step
 * registers a check and a finishing step with the operation manager, and both hold the Core alive
 * until they are dropped. A request that comes before the bundle is open can wait in
 * m_asyncAction, which RunDeferred empties once the open has ended. Results go into m_dic, which
 * is searched before the bundle is read.
 */
#include "resources/asset_bundle_loader.h"

#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/bundle_path.h"
#include "framework/async_operation_manager.h"
#include "resources/resource_error.h"

namespace Utils {

// Both conditions must hold, and the bound is strict: done at progress 0.9f is not finished, done
// at 1.0 is.
bool IsRequestFinished(bool isDone, float progress) {
    return isDone && progress > 0.9f;
}

namespace {

template <class Request>
bool Finished(const Request& request) {
    return IsRequestFinished(request.IsDone(), request.Progress());
}

// Throws when there is no manager, since without one nothing would run `finish` and the caller's
// callback would be lost silently.
void Register(std::function<bool()> check, std::function<void()> finish) {
    AsyncOperationManager* manager = MonoSingleton<AsyncOperationManager>::instance();
    if (!manager)
        throw ResourceError("AssetBundleLoader: no engine runs an operation manager to finish the load");
    manager->Add(std::make_shared<BaseAsyncOperation>(std::move(check), std::move(finish)));
}

void LogFailure(const std::string& error) {
    if (!error.empty()) engine::Log::Error(error);
}

}  // namespace

// The loader's state, shared with the operations it has registered.
struct AssetBundleLoader::Core : std::enable_shared_from_this<Core> {
    // A request that waits for the bundle to open.
    struct Deferred {
        std::string name;
        std::optional<engine::AssetType> kind;
        AssetCallback complete;
    };

    BundlePtr m_bundle;
    std::shared_ptr<engine::Bundle::OpenRequest> m_createRequest;
    std::function<void()> m_createComplete;
    // Requests in flight by asset name. The callbacks waiting for a name stand under the same key
    // in m_complete, so several loads of one asset share one request.
    std::map<std::string, std::shared_ptr<engine::Bundle::AssetRequest>> m_request;
    std::map<std::string, std::vector<AssetCallback>> m_complete;
    std::map<std::string, engine::AssetPtr> m_dic;
    std::vector<Deferred> m_asyncAction;
    // Tells how the last open was started rather than how far it is: Async remains after an
    // asynchronous open has ended, and m_bundle shows whether it succeeded.
    LoaderState m_state = LoaderState::None;
    // An asynchronous open ended without a bundle: nothing will ever open it for the requests.
    bool m_openEndedEmpty = false;

    static std::filesystem::path GetAssetsPath() { return engine::Paths::StreamingPath(); }

    // Absent for a name that cannot be a file of the streaming folder.
    static std::optional<std::string> PathOf(const std::string& bundleName) {
        if (engine::IsPlainBundleName(bundleName)) return (GetAssetsPath() / bundleName).string();
        engine::Log::Error("AssetBundleLoader: not a bundle name: " + bundleName);
        return std::nullopt;
    }

    // Turns a refused name and a damaged bundle into the same null result, so the synchronous path
    // throws no BundleError from the open.
    static BundlePtr OpenNow(const std::optional<std::string>& path) {
        if (!path) return nullptr;
        try {
            return engine::Bundle::Open(*path);
        } catch (const engine::BundleError& e) {
            LogFailure(e.what());
            return nullptr;
        }
    }

    void LoadBundle(const std::string& bundleName, bool async, std::function<void(BundlePtr)> complete) {
        if (m_bundle) return;
        const auto path = PathOf(bundleName);
        if (!async) {
            m_state = LoaderState::Normal;
            m_bundle = OpenNow(path);
            // A failed synchronous open goes back to None, not Failed, so asset requests made
            // afterwards are still queued for a later open.
            if (!m_bundle) m_state = LoaderState::None;
            if (complete) complete(m_bundle);
            return;
        }
        m_state = LoaderState::Async;
        // Cleared for each new asynchronous open; a value left from an earlier empty one would
        // answer requests with null instead of queueing them.
        m_openEndedEmpty = false;
        m_createRequest = path ? engine::Bundle::OpenAsync(*path) : nullptr;
        if (!m_createRequest) {
            complete(nullptr);
            m_state = LoaderState::Failed;
            return;
        }
        // Captures plain `this` because the Core itself stores this function: a shared pointer
        // here would make the Core own itself and never be freed. The registered operation's
        // `self` keeps it alive for the call.
        m_createComplete = [this, complete = std::move(complete)] {
            if (Finished(*m_createRequest)) {
                m_bundle = m_createRequest->GetResult();
                LogFailure(m_createRequest->Error());
            }
            complete(m_bundle);
        };
        Register(
            [self = shared_from_this()] { return self->m_createRequest && Finished(*self->m_createRequest); },
            [self = shared_from_this()] {
                self->m_createComplete();
                // Must be set before RunDeferred. With no bundle and the flag still false,
                // LoadResource would put every deferred request back into the queue instead of
                // answering it with null.
                self->m_openEndedEmpty = !self->m_bundle;
                self->RunDeferred();
            });
    }

    // Each deferred request runs once, in call order.
    void RunDeferred() {
        // The queue is moved out first because a callback may request another asset and so reach
        // m_asyncAction while the loop runs.
        std::vector<Deferred> deferred = std::move(m_asyncAction);
        m_asyncAction.clear();
        for (Deferred& d : deferred) LoadResource(d.name, false, d.kind, std::move(d.complete));
    }

    void LoadResource(const std::string& name, bool async, std::optional<engine::AssetType> kind,
                      AssetCallback complete) {
        if (!m_bundle) {
            if (m_state == LoaderState::Failed) return;
            if (m_openEndedEmpty) {
                complete(nullptr);
                return;
            }
            m_asyncAction.push_back({name, kind, std::move(complete)});
            return;
        }
        // A key with a null asset is a hit too, so a name that failed once is answered with null
        // until Dispose empties the cache.
        if (auto cached = m_dic.find(name); cached != m_dic.end()) {
            complete(cached->second);
            return;
        }
        if (!async) {
            engine::AssetPtr asset = LoadNow(name);
            m_dic.emplace(name, asset);
            complete(asset);
            return;
        }
        // Three asynchronous loads of one name before it arrives make one request and three
        // callbacks; the kind asked for is that of the first.
        if (!m_request.count(name)) StartAsyncLoad(name, kind);
        m_complete[name].push_back(std::move(complete));
    }

    engine::AssetPtr LoadNow(const std::string& name) const {
        try {
            return m_bundle->LoadAsset(name);
        } catch (const engine::BundleError& e) {
            LogFailure(e.what());
            return nullptr;
        }
    }

    void StartAsyncLoad(const std::string& name, std::optional<engine::AssetType> kind) {
        auto request = m_bundle->LoadAssetAsync(name, kind);
        if (!request) {
            // A request that could not start is replaced by one completed with an error, so the
            // failure is logged and delivered by FinishAsyncLoad like any other result.
            request = std::make_shared<engine::Bundle::AssetRequest>();
            request->Complete(nullptr, m_bundle->File().string() + ": the bundle worker cannot run");
        }
        m_request[name] = request;
        Register(
            [self = shared_from_this(), name] {
                auto it = self->m_request.find(name);
                // A missing request counts as finished, which lets the operation end;
                // FinishAsyncLoad then finds nothing and returns.
                return it == self->m_request.end() || Finished(*it->second);
            },
            [self = shared_from_this(), name] { self->FinishAsyncLoad(name); });
    }

    // The request is forgotten once it has delivered, so a load after Dispose starts afresh;
    // each waiting callback is called exactly once.
    void FinishAsyncLoad(const std::string& name) {
        auto it = m_request.find(name);
        if (it == m_request.end()) return;
        const auto request = it->second;
        m_request.erase(it);
        LogFailure(request->Error());
        engine::AssetPtr asset = request->GetResult();
        // The cache is filled before the callbacks run, so a callback that loads the same name
        // again is served from it. `emplace` keeps an entry that a synchronous load stored in the
        // meantime.
        m_dic.emplace(name, asset);
        // Taken out of the map before any call, so a callback that disposes the cache and loads
        // the name again starts a new list without disturbing this one.
        std::vector<AssetCallback> callbacks = std::move(m_complete[name]);
        m_complete.erase(name);
        for (AssetCallback& callback : callbacks) callback(asset);
    }
};

// The Core has to be owned by a shared_ptr from the start, as shared_from_this fails without one.
AssetBundleLoader::AssetBundleLoader() : m_core(std::make_shared<Core>()) {}
AssetBundleLoader::~AssetBundleLoader() = default;

void AssetBundleLoader::LoadBundle(const std::string& bundleName, bool async,
                                   std::function<void(BundlePtr)> complete) {
    m_core->LoadBundle(bundleName, async, std::move(complete));
}

void AssetBundleLoader::LoadAnyResource(const std::string& resourceName, bool async,
                                        std::optional<engine::AssetType> kind, AssetCallback complete) {
    m_core->LoadResource(resourceName, async, kind, std::move(complete));
}

// Requests in flight are left alone: they still deliver, and put their result into the emptied
// cache.
void AssetBundleLoader::Dispose() {
    m_core->m_dic.clear();
}

// Drops only the loader's own reference and leaves the state and the cache as they are. With
// m_bundle null, LoadBundle can open a bundle again.
void AssetBundleLoader::Release() {
    m_core->m_bundle.reset();
}

AssetBundleLoader::LoaderState AssetBundleLoader::State() const {
    return m_core->m_state;
}

}  // namespace Utils
