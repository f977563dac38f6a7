#pragma once
#include <QString>
#include <optional>
#include <utility>

// A value or the text of why there is none. Operations that "fail with a
// message" give one of these instead of throwing across coroutines.
template<typename T>
class Result
{
public:
    Result() = default; // no value yet
    Result(T value) : m_value(std::move(value)) {}
    static Result failure(QString message)
    {
        Result r;
        r.m_error = std::move(message);
        return r;
    }
    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const { return *m_value; }
    T &value() { return *m_value; }
    const T *operator->() const { return &*m_value; }
    const T &operator*() const { return *m_value; }
    const QString &error() const { return m_error; }

private:
    std::optional<T> m_value;
    QString m_error;
};
