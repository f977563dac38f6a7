#pragma once
#include <memory>
#include <optional>
#include <utility>

// An optional value kept out of line and shared by copies until one of them
// changes it: for a large part that few of many values have (a record field's
// file rules: most fields have none, and a kind's fields are copied into
// every form). Reads as std::optional does.
template<typename T>
class SharedOptional
{
public:
    SharedOptional() = default;
    SharedOptional(std::nullopt_t) {}
    SharedOptional(T value)
        : m_value(std::make_shared<T>(std::move(value)))
    {
    }
    SharedOptional(std::optional<T> value)
    {
        if (value)
            m_value = std::make_shared<T>(std::move(*value));
    }
    SharedOptional &operator=(std::nullopt_t)
    {
        m_value.reset();
        return *this;
    }
    SharedOptional &operator=(T value)
    {
        m_value = std::make_shared<T>(std::move(value));
        return *this;
    }

    explicit operator bool() const { return bool(m_value); }
    bool has_value() const { return bool(m_value); }
    const T &operator*() const { return *m_value; }
    const T *operator->() const { return m_value.get(); }
    // A change through one copy leaves the others as they were.
    T &operator*() { return own(); }
    T *operator->() { return &own(); }
    T value_or(T otherwise) const { return m_value ? *m_value : std::move(otherwise); }
    void reset() { m_value.reset(); }
    template<typename... Args>
    T &emplace(Args &&...args)
    {
        m_value = std::make_shared<T>(std::forward<Args>(args)...);
        return *m_value;
    }

private:
    T &own()
    {
        if (m_value.use_count() > 1)
            m_value = std::make_shared<T>(*m_value);
        return *m_value;
    }

    std::shared_ptr<T> m_value;
};
