#pragma once
// Records by integer id in the order their ids were first stored; a record
// stored again under an id replaces the earlier one in its place.
#include <memory>
#include <unordered_map>
#include <vector>

namespace Tolvane {

template <class T, class Holder = std::unique_ptr<T>> class RecordTable {
public:
    // True when the id was already there (the new record replaced the old).
    bool Store(int id, Holder record) {
        if (auto it = index_.find(id); it != index_.end()) {
            records_[it->second] = std::move(record);
            return true;
        }
        index_.emplace(id, records_.size());
        records_.push_back(std::move(record));
        return false;
    }
    bool Contains(int id) const { return index_.count(id) != 0; }
    T* Get(int id) const {
        const auto it = index_.find(id);
        return it == index_.end() ? nullptr : Ptr(records_[it->second]);
    }
    std::vector<T*> All() const {
        std::vector<T*> out;
        out.reserve(records_.size());
        for (const auto& r : records_) out.push_back(Ptr(r));
        return out;
    }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    void Clear() {
        records_.clear();
        index_.clear();
    }

private:
    static T* Ptr(const Holder& h) {
        if constexpr (requires { h.get(); }) {
            return h.get();
        } else {
            return h.Get(); // a Ref: null once the record is gone
        }
    }
    std::vector<Holder> records_;
    std::unordered_map<int, std::size_t> index_;
};

} // namespace Tolvane
