#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

// Items passed in order from one thread to another, at most `room` of them
// waiting: the giver waits while that many wait, the taker while none does.
// The giver's end() lets the taker have what is left, then nothing; the
// taker's stop() turns the giver away (give() is false from then on).
template<typename T>
class HandOff
{
public:
    explicit HandOff(std::size_t room) : m_room(room) {}

    bool give(T &&item)
    {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_items.size() < m_room || m_stopped; });
            if (m_stopped)
                return false;
            m_items.push_back(std::move(item));
        }
        m_changed.notify_all();
        return true;
    }
    // The next item; none once the giver has ended and every item is taken,
    // or once stopped.
    std::optional<T> take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_items.empty() || m_ended || m_stopped; });
        return pop(lock);
    }
    // The next item when one waits, without waiting for one.
    std::optional<T> tryTake()
    {
        std::unique_lock lock(m_mutex);
        return pop(lock);
    }
    void end() { set(m_ended); }
    void stop() { set(m_stopped); }
    // The giver has ended and every item is taken.
    bool drained() const
    {
        const std::lock_guard lock(m_mutex);
        return m_ended && m_items.empty();
    }

private:
    std::optional<T> pop(std::unique_lock<std::mutex> &lock)
    {
        if (m_items.empty() || m_stopped)
            return std::nullopt;
        std::optional<T> item(std::move(m_items.front()));
        m_items.pop_front();
        lock.unlock();
        m_changed.notify_all();
        return item;
    }
    void set(bool &flag)
    {
        {
            const std::lock_guard lock(m_mutex);
            flag = true;
        }
        m_changed.notify_all();
    }

    const std::size_t m_room;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<T> m_items;
    bool m_ended = false;
    bool m_stopped = false;
};
