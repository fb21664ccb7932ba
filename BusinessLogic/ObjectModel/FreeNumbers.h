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
        : NextFree(first), Taken(std::move(taken)), NumberKey(keyOf)
    {
    }

    // The smallest free number; the same until it is taken.
    [[nodiscard]] int Next()
    {
        while (Taken.count(NumberKey(NextFree)) != 0)
            ++NextFree;
        return NextFree;
    }
    // The smallest free number, which is in use from now on.
    [[nodiscard]] int Take()
    {
        const int number = Next();
        ++NextFree;
        return number;
    }

private:
    int NextFree;
    std::unordered_set<Key> Taken;
    KeyOf NumberKey;
};

// An index that lives while a check runs: the outermost Scope opens it, the
// first use builds it, the end of that scope drops it. It stays true only
// while nothing but its own users changes what it indexes.
template <class Index>
class CheckIndex {
public:
    class Scope {
    public:
        explicit Scope(CheckIndex& index) : Opened(index), Outermost(!index.Open) { index.Open = true; }
        ~Scope()
        {
            if (Outermost) {
                Opened.Open = false;
                Opened.Built.reset();
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CheckIndex& Opened;
        bool Outermost;
    };

    // Inside a scope the index, built by build() on first use; NULL outside.
    template <class Build>
    [[nodiscard]] Index* Get(Build build)
    {
        if (!Open)
            return nullptr;
        if (!Built)
            Built.emplace(build());
        return &*Built;
    }

private:
    bool Open = false;
    std::optional<Index> Built;
};
