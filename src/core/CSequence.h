#pragma once
// Matches input, one item at a time, against an expected sequence. A wrong item restarts the
// match from the beginning (the wrong item itself is not taken as a new first item).
#include <deque>
#include <vector>

namespace Tamsel {

template <class T>
class CSequence {
public:
    CSequence() = default;
    explicit CSequence(const std::vector<T>& sequences) { AddSequences(sequences); }

    void AddSequence(const T& sequence) {
        m_initialSequences.push_back(sequence);
        m_sequences.push_back(sequence);
    }
    void AddSequences(const std::vector<T>& sequences) {
        m_initialSequences = sequences;
        ResetSequences();
    }
    const std::vector<T>& ResetSequences() {
        m_sequences.assign(m_initialSequences.begin(), m_initialSequences.end());
        return m_initialSequences;
    }
    // True (and the item is used up) when `seq` is the next expected item; otherwise the match
    // restarts and the result is false. False when nothing remains.
    bool IsMatchPeek(const T& seq) {
        if (m_sequences.empty()) return false;
        if (Compare(m_sequences.front(), seq)) {
            m_sequences.pop_front();
            return true;
        }
        ResetSequences();
        return false;
    }
    // The next remaining item (removed), or the empty value of T.
    T DequeueSequence() {
        if (m_sequences.empty()) return T{};
        T item = m_sequences.front();
        m_sequences.pop_front();
        return item;
    }
    int Count() const { return static_cast<int>(m_sequences.size()); }
    const std::vector<T>& GetInitialSequences() const { return m_initialSequences; }
    void ClearAll() {
        m_initialSequences.clear();
        m_sequences.clear();
    }
    static bool Compare(const T& x, const T& y) { return x == y; }

private:
    std::vector<T> m_initialSequences;
    std::deque<T> m_sequences;
};

}  // namespace Tamsel
