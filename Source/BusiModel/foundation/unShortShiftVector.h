#pragma once
// A vector whose erase moves the shorter side of the erased place: the items before it one
// place up when there are fewer of them, the items after it one place down otherwise. Lists of
// many thousands of items that lose one item after another from the front (an overwriting run
// removes the components it replaces in the order they were placed) so cost as little as lists
// losing them at the back. The slots freed at the front are a gap the next inserts near the
// front take up; it is closed once it outgrows the items. Order, contents and the answers of
// every operation are those of a std::vector.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

template <class T> class TShortShiftVector {
    using TVector = std::vector<T>;

public:
    using value_type = T;
    using size_type = size_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = typename TVector::iterator;
    using const_iterator = typename TVector::const_iterator;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    size_t size() const { return FItems.size() - FFront; }
    bool empty() const { return size() == 0; }
    T& operator[](size_t AIndex) { return FItems[FFront + AIndex]; }
    const T& operator[](size_t AIndex) const { return FItems[FFront + AIndex]; }
    T& front() { return FItems[FFront]; }
    const T& front() const { return FItems[FFront]; }
    T& back() { return FItems.back(); }
    const T& back() const { return FItems.back(); }

    iterator begin() { return FItems.begin() + std::ptrdiff_t(FFront); }
    iterator end() { return FItems.end(); }
    const_iterator begin() const { return FItems.begin() + std::ptrdiff_t(FFront); }
    const_iterator end() const { return FItems.end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    void reserve(size_t ACount) { FItems.reserve(FFront + ACount); }
    void clear()
    {
        FItems.clear();
        FFront = 0;
    }
    void push_back(T AItem) { FItems.push_back(std::move(AItem)); }
    template <class... A> T& emplace_back(A&&... AArgs) { return FItems.emplace_back(std::forward<A>(AArgs)...); }
    void pop_back() { FItems.pop_back(); }

    template <class... A> iterator emplace(const_iterator APos, A&&... AArgs)
    {
        return insert(APos, T(std::forward<A>(AArgs)...));
    }
    iterator insert(const_iterator APos, T AItem)
    {
        const size_t at = size_t(APos - cbegin());
        if (FFront > 0 && at < size() / 2) {
            // Into the gap: the items before the place move one down.
            --FFront;
            std::move(begin() + 1, begin() + std::ptrdiff_t(at) + 1, begin());
            (*this)[at] = std::move(AItem);
            return begin() + std::ptrdiff_t(at);
        }
        return FItems.insert(FItems.begin() + std::ptrdiff_t(FFront + at), std::move(AItem));
    }
    iterator erase(const_iterator APos)
    {
        const size_t at = size_t(APos - cbegin());
        // The item dies once the list stands whole again, in case its end reaches back to it.
        T dying = std::move((*this)[at]);
        if (at < size() / 2) {
            std::move_backward(begin(), begin() + std::ptrdiff_t(at), begin() + std::ptrdiff_t(at) + 1);
            ++FFront;
            if (FFront > 64 && FFront > size())
                CloseGap();
        } else {
            FItems.erase(FItems.begin() + std::ptrdiff_t(FFront + at));
        }
        return begin() + std::ptrdiff_t(at);
    }
    iterator erase(const_iterator AFirst, const_iterator ALast)
    {
        const std::ptrdiff_t from = AFirst - cbegin();
        const std::ptrdiff_t to = ALast - cbegin();
        CloseGap();
        return FItems.erase(FItems.begin() + from, FItems.begin() + to);
    }
    void swap(TVector& AOther)
    {
        CloseGap();
        FItems.swap(AOther);
    }

private:
    void CloseGap()
    {
        FItems.erase(FItems.begin(), FItems.begin() + std::ptrdiff_t(FFront));
        FFront = 0;
    }

    TVector FItems;
    // The slots before the first item.
    size_t FFront = 0;
};
