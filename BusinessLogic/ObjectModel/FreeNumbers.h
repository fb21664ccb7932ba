#pragma once
// Numbers and names that a check hands to parts without one, indexed once
// per check: asking the parts anew for every part numbered would make a
// check of many such parts quadratic.
#include <optional>
#include <unordered_set>
#include <utility>

// The smallest numbers from a first one up whose keys are not taken, one
// after the other. Each number is tried once, so handing out n numbers
// among m taken keys costs n + m lookups.
template <class Key>
class FreeNumbers {
public:
    using KeyOf = Key (*)(int number);

    // taken: the keys in use; keyOf: the key that a number stands for.
    FreeNumbers(int first, std::unordered_set<Key> taken, KeyOf keyOf)
        : next(first), taken(std::move(taken)), keyOf(keyOf)
    {
    }

    // The smallest free number; the same until it is taken.
    [[nodiscard]] int Next()
    {
        while (taken.count(keyOf(next)) != 0)
            ++next;
        return next;
    }
    // The smallest free number, which is in use from now on.
    [[nodiscard]] int Take()
    {
        const int number = Next();
        ++next;
        return number;
    }

private:
    int next;
    std::unordered_set<Key> taken;
    KeyOf keyOf;
};

// An index that lives while a check runs: the outermost Scope opens it, the
// first use builds it, the end of that scope drops it. It stays true only
// while nothing but its own users changes what it indexes.
template <class Index>
class CheckIndex {
public:
    class Scope {
    public:
        explicit Scope(CheckIndex& index) : index(index), outermost(!index.open) { index.open = true; }
        ~Scope()
        {
            if (outermost) {
                index.open = false;
                index.built.reset();
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CheckIndex& index;
        bool outermost;
    };

    // Inside a scope the index, built by build() on first use; NULL outside.
    template <class Build>
    [[nodiscard]] Index* Get(Build build)
    {
        if (!open)
            return nullptr;
        if (!built)
            built.emplace(build());
        return &*built;
    }

private:
    bool open = false;
    std::optional<Index> built;
};
