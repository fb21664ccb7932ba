#pragma once
// Open objects by handle. Handles start at 1 and are never given twice, so a
// stale handle cannot reach a database opened later.
#include <climits>
#include <map>
#include <memory>

template <class T>
class HandleTable {
public:
    // The new handle, or 0 when no handle is left.
    int Add(std::unique_ptr<T> entry)
    {
        if (next == INT_MAX)
            return 0;
        const int handle = next++;
        entries[handle] = std::move(entry);
        return handle;
    }

    T* Find(int handle) const
    {
        const auto found = entries.find(handle);
        return found == entries.end() ? nullptr : found->second.get();
    }

    bool Remove(int handle) { return entries.erase(handle) > 0; }

    int Count() const { return static_cast<int>(entries.size()); }

private:
    std::map<int, std::unique_ptr<T>> entries;
    int next = 1;
};
