/*
 * Keeps draw callbacks in one list and runs them by slot, then order key, then id. Add and
 * SetOrder only mark the list as unsorted; the sorting waits for the start of the next outermost
 * Run. Removal during a run flags the entry and empties its function, and the entry itself is
 * erased when the outermost run ends, so the loop's indexes stay valid. Tokens hold the state
 * weakly and may outlive the RenderSlots.
 */
#include "engine/core/RenderSlots.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

struct RenderSlots::State final : detail::EventCore {
    struct Entry {
        std::function<void()> draw;
        std::string owner;
        std::uint64_t id = 0;
        double order = 0.0;
        RenderSlot slot = RenderSlot::Cameras;
        bool alive = true;
    };
    // Boxed, so an entry stays put while Add grows the list during a run.
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextId = 1;
    // Kept apart from entries.size(), which during a run still counts removed entries.
    std::size_t live = 0;
    // A depth, not a flag: a callback may call Run again, and only the outermost run may compact.
    int running = 0;
    bool unsorted = false;

    Entry* Find(std::uint64_t id) const {
        for (const auto& e : entries) {
            if (e->id == id && e->alive) return e.get();
        }
        return nullptr;
    }
    void Remove(std::uint64_t id) override {
        // An id already removed is not found, so removing it twice does not lower `live` twice.
        if (Entry* e = Find(id)) {
            e->alive = false;
            e->draw = nullptr;
            --live;
            Compact();
        }
    }
    bool Contains(std::uint64_t id) const override { return Find(id) != nullptr; }
    void Compact() {
        if (running > 0) return;
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
    }
    void Sort() {
        if (!unsorted || running > 0) return;
        // Ids grow with each Add: the last key keeps ties in the order added.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            // The slot outranks the order key: Cameras with order 5 runs before Canvases with
            // order -1.
            if (a->slot != b->slot) return a->slot < b->slot;
            if (a->order != b->order) return a->order < b->order;
            return a->id < b->id;
        });
        unsorted = false;
    }
};

namespace {
// A key that is not a number would break the sort's ordering (and with it the
// sort): it takes the default place, 0.
double SortableOrder(double order) { return std::isnan(order) ? 0.0 : order; }
} // namespace

RenderSlots::RenderSlots() : state_(std::make_shared<State>()) {}
RenderSlots::~RenderSlots() = default;

EventToken RenderSlots::Add(RenderSlot slot, double order, std::function<void()> draw, std::string owner) {
    if (!draw) return {};
    auto entry = std::make_unique<State::Entry>();
    entry->draw = std::move(draw);
    entry->owner = std::move(owner);
    entry->id = state_->nextId++;
    entry->order = SortableOrder(order);
    entry->slot = slot;
    const std::uint64_t id = entry->id;
    state_->entries.push_back(std::move(entry));
    ++state_->live;
    state_->unsorted = true;
    return EventToken(std::weak_ptr<detail::EventCore>(state_), id);
}

bool RenderSlots::SetOrder(const EventToken& token, double order) {
    // Rejects an empty token and one issued by another RenderSlots, whose id could match an entry
    // here.
    if (token.core_.lock() != state_) return false;
    State::Entry* e = state_->Find(token.id_);
    if (!e) return false;
    order = SortableOrder(order);
    // An unchanged key costs no sort, so it can be set every frame.
    if (e->order != order) {
        e->order = order;
        state_->unsorted = true;
    }
    return true;
}

std::size_t RenderSlots::Count() const { return state_->live; }

void RenderSlots::Run() {
    // Keeps the state alive if a callback destroys the RenderSlots itself.
    std::shared_ptr<State> state = state_;
    state->Sort();
    ++state->running;
    const std::size_t count = state->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        State::Entry* e = state->entries[i].get();
        if (!e->alive) continue;
        // A copy: the callback may release its own token.
        const std::function<void()> draw = e->draw;
        try {
            draw();
        } catch (const std::exception& ex) {
            Log::Error("[Engine] The render callback of {0} threw: {1}", e->owner.empty() ? "a module" : e->owner,
                       ex.what());
        } catch (...) {
            Log::Error("[Engine] The render callback of {0} threw", e->owner.empty() ? "a module" : e->owner);
        }
    }
    --state->running;
    state->Compact();
}

void RenderSlots::Clear() {
    // During a run the entries stay in place, dead, and the loop in Run skips those it has not
    // reached.
    for (auto& e : state_->entries) {
        e->alive = false;
        e->draw = nullptr;
    }
    state_->live = 0;
    state_->Compact();
}

} // namespace engine
