// A record of the controls made on demand of one kind. The controls belong
// to their owner forms; the pool only counts them, and the count never goes
// down, so a page that keeps asking cannot make controls without end.
#pragma once

#include <QPointer>

#include <vector>

constexpr int CONTROL_POOL_CAPACITY = 256;

template <class T>
class ControlPool {
public:
    int Count() const { return static_cast<int>(objects_.size()); }
    bool HasRoom() const { return Count() < CONTROL_POOL_CAPACITY; }
    void Add(T* object) { objects_.emplace_back(object); }
    // Null once the owner form destroyed it.
    T* At(int index) const { return index >= 0 && index < Count() ? objects_[static_cast<size_t>(index)].data() : nullptr; }

private:
    std::vector<QPointer<T>> objects_;
};
