#pragma once
// Event<Args...>: the static event type of the engine and the game. Listeners
// run in subscription order; subscribing returns an EventToken that removes the
// listener when released or destroyed, so no listener outlives its owner. A
// listener that throws is logged with its owner (the component that tracks its
// token) and the raise goes on to the next listener: nothing throws into the raiser.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class RenderSlots;

namespace detail {
// The part of an event's state that a token needs: removal by id.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void Remove(std::uint64_t id) = 0;
    virtual bool Contains(std::uint64_t id) const = 0;
    // Names the object a listener belongs to, for the log when it throws.
    virtual void SetOwner(std::uint64_t, const Object*) {}
};
// Logs a listener that threw, naming its owner when it has one.
void ReportListenerThrow(const Ref<Object>& owner, const char* what);
} // namespace detail

// A subscription. Move-only; releasing or destroying it removes the listener.
// Safe when the event is gone first: it only holds a weak reference.
class [[nodiscard]] EventToken {
public:
    EventToken() = default;
    EventToken(std::weak_ptr<detail::EventCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    ~EventToken() { Release(); }
    EventToken(EventToken&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
    EventToken& operator=(EventToken&& other) noexcept {
        if (this != &other) {
            Release();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    EventToken(const EventToken&) = delete;
    EventToken& operator=(const EventToken&) = delete;

    // Removes the listener (nothing when already released or the event is gone).
    void Release() {
        if (id_ == 0) return;
        if (auto core = core_.lock()) core->Remove(id_);
        core_.reset();
        id_ = 0;
    }
    // Forgets the subscription without removing it: the listener then lives as
    // long as the event. For listeners that belong to the process.
    void Detach() {
        core_.reset();
        id_ = 0;
    }
    // Names the listener's owner in the log when it throws (Component::Track does this).
    void SetOwner(const Object* owner) const {
        if (id_ == 0) return;
        if (auto core = core_.lock()) core->SetOwner(id_, owner);
    }
    // True while its listener is still subscribed to a live event.
    bool IsSubscribed() const {
        if (id_ == 0) return false;
        auto core = core_.lock();
        return core && core->Contains(id_);
    }
    explicit operator bool() const { return IsSubscribed(); }

private:
    template <class... A> friend class Event;
    friend class RenderSlots;
    std::weak_ptr<detail::EventCore> core_;
    std::uint64_t id_ = 0;
};

// Holds many tokens and releases them all when cleared or destroyed; a
// component keeps one so its listeners go with it.
class EventTokenList {
public:
    EventTokenList() = default;
    EventTokenList(EventTokenList&&) noexcept = default;
    EventTokenList& operator=(EventTokenList&& other) noexcept {
        if (this != &other) {
            Clear();
            tokens_ = std::move(other.tokens_);
        }
        return *this;
    }
    ~EventTokenList() { Clear(); }

    void Add(EventToken token) {
        if (token.IsSubscribed()) tokens_.push_back(std::move(token));
    }
    EventTokenList& operator+=(EventToken token) {
        Add(std::move(token));
        return *this;
    }
    // Releases in reverse order of subscription.
    void Clear() {
        // Move out first: a listener removal must not see a half-cleared list.
        std::vector<EventToken> tokens = std::move(tokens_);
        tokens_.clear();
        while (!tokens.empty()) tokens.pop_back();
    }
    std::size_t size() const { return tokens_.size(); }
    bool empty() const { return tokens_.empty(); }

private:
    std::vector<EventToken> tokens_;
};

template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // Listeners belong to an event instance: a copy starts with none, and
    // assigning leaves the target's own listeners as they are.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    // Moving keeps the listeners and their tokens valid.
    Event(Event&& other) noexcept : state_(std::move(other.state_)) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Clear();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    // A raise in progress when the event dies calls no further listeners.
    ~Event() { Clear(); }

    // Adds a listener after the present ones. An empty function is not added
    // and gives an empty token.
    [[nodiscard]] EventToken Subscribe(Listener listener) {
        if (!listener) return {};
        if (!state_) state_ = std::make_shared<State>();
        const std::uint64_t id = state_->nextId++;
        state_->entries.push_back(std::make_unique<Entry>(Entry{std::move(listener), id, true, {}}));
        ++state_->live;
        return EventToken(std::weak_ptr<detail::EventCore>(state_), id);
    }

    // Releases the token when it belongs to this event; returns whether it did.
    bool Unsubscribe(EventToken& token) {
        if (!state_ || token.id_ == 0 || token.core_.lock() != state_) return false;
        token.Release();
        return true;
    }

    // Calls every listener present when the raise began, in subscription order,
    // skipping those removed meanwhile. Nested raises are allowed. A listener
    // that throws is logged with its owner and the raise goes on.
    void Raise(Args... args) const {
        if (!state_ || state_->live == 0) return;
        // Keeps the state alive if a listener destroys the event's owner.
        std::shared_ptr<State> state = state_;
        RaiseGuard guard{*state};
        const std::size_t count = state->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Entries stay in place until the raise ends, even when removed meanwhile.
            Entry* entry = state->entries[i].get();
            if (!entry->alive) continue;
            try {
                entry->listener(args...);
            } catch (const std::exception& e) {
                detail::ReportListenerThrow(entry->owner, e.what());
            } catch (...) {
                detail::ReportListenerThrow(entry->owner, "unknown exception");
            }
        }
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    bool HasSubscribers() const { return state_ && state_->live > 0; }
    std::size_t Count() const { return state_ ? state_->live : 0; }
    // Removes every listener; their tokens become empty in effect.
    void Clear() {
        if (!state_) return;
        for (auto& entry : state_->entries) entry->alive = false;
        state_->live = 0;
        state_->Compact();
    }

private:
    struct Entry {
        Listener listener;
        std::uint64_t id = 0;
        bool alive = true;
        Ref<Object> owner;
    };
    // Entries are boxed so a listener's function stays put while later
    // subscriptions grow the list during a raise.
    struct State final : detail::EventCore {
        std::vector<std::unique_ptr<Entry>> entries;
        std::uint64_t nextId = 1;
        std::size_t live = 0;
        int raising = 0;
        bool dirty = false;

        void Remove(std::uint64_t id) override {
            for (auto& entry : entries) {
                if (entry->id == id) {
                    if (entry->alive) {
                        entry->alive = false;
                        --live;
                        dirty = true;
                        Compact();
                    }
                    return;
                }
            }
        }
        bool Contains(std::uint64_t id) const override {
            for (const auto& entry : entries) {
                if (entry->id == id) return entry->alive;
            }
            return false;
        }
        void SetOwner(std::uint64_t id, const Object* owner) override {
            for (auto& entry : entries) {
                if (entry->id == id) entry->owner = Ref<Object>(const_cast<Object*>(owner));
            }
        }
        // Removed entries stay until no raise is iterating the list.
        void Compact() {
            if (raising > 0) {
                dirty = true;
                return;
            }
            if (!dirty && live == entries.size()) return;
            std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
            dirty = false;
        }
    };
    struct RaiseGuard {
        State& state;
        explicit RaiseGuard(State& s) : state(s) { ++state.raising; }
        ~RaiseGuard() {
            if (--state.raising == 0 && state.dirty) state.Compact();
        }
        RaiseGuard(const RaiseGuard&) = delete;
        RaiseGuard& operator=(const RaiseGuard&) = delete;
    };

    std::shared_ptr<State> state_;
};

} // namespace engine
