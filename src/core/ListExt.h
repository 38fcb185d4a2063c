#pragma once
// Helpers for lists (std::vector).
#include "core/MathExtensions.h"
#include "platform/os/Log.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Tamsel {

class ListExt {
public:
    // Exchanges two items. An index outside the list is logged and changes nothing.
    template <class T>
    static void Swap(std::vector<T>& list, int indexA, int indexB) {
        const int n = static_cast<int>(list.size());
        if (indexA < 0 || indexA >= n || indexB < 0 || indexB >= n) {
            Platform::Log::Error("ListExt.Swap: index " + std::to_string(indexA) + " or " + std::to_string(indexB) +
                                 " outside a list of " + std::to_string(n));
            return;
        }
        using std::swap;
        swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
    }

    // Fisher-Yates with one new generator: for n from the count down to 2, swap item n - 1 with a
    // uniformly drawn item k in [0, n).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Platform::Random random = MathExtensions::GetRandom();
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            const int k = random.Range(0, n);
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
        }
    }

    // Same count and pairwise equal in order.
    template <class T>
    static bool IsEqual(const std::vector<T>& list1, const std::vector<T>& list2) {
        return list1 == list2;
    }

    // Every item of list2 occurs in list1; with shouldSameSize the counts must be equal too.
    template <class T>
    static bool IsContain(const std::vector<T>& list1, const std::vector<T>& list2, bool shouldSameSize) {
        if (shouldSameSize && list1.size() != list2.size()) return false;
        for (const T& item : list2)
            if (std::find(list1.begin(), list1.end(), item) == list1.end()) return false;
        return true;
    }

    // The first non-null item, or nullptr.
    template <class T>
    static T* GetNullable(const std::vector<T*>& list) {
        for (T* item : list)
            if (item) return item;
        return nullptr;
    }
};

}  // namespace Tamsel
