#pragma once
// Items travel between two first-in-first-out queues: DequeueFirst moves the oldest item of the
// first queue to the back of the second and returns it; DequeueSecond does the reverse.
#include <deque>
#include <initializer_list>
#include <vector>

namespace Tamsel {

template <class T>
class CDoubleQueue {
public:
    CDoubleQueue() = default;
    explicit CDoubleQueue(const std::vector<T>& items) : m_first(items.begin(), items.end()) {}
    CDoubleQueue(std::initializer_list<T> items) : m_first(items) {}

    void Enqueue(T item) { m_first.push_back(std::move(item)); }
    // The empty value of T when the queue is empty.
    T DequeueFirst() { return Move(m_first, m_second); }
    T DequeueSecond() { return Move(m_second, m_first); }
    int Count() const { return static_cast<int>(m_first.size() + m_second.size()); }

    const std::deque<T>& First() const { return m_first; }
    const std::deque<T>& Second() const { return m_second; }

private:
    static T Move(std::deque<T>& from, std::deque<T>& to) {
        if (from.empty()) return T{};
        T item = from.front();
        from.pop_front();
        to.push_back(item);
        return item;
    }
    std::deque<T> m_first;
    std::deque<T> m_second;
};

}  // namespace Tamsel
