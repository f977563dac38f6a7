#pragma once
#include <functional>
#include <memory>
#include <type_traits>

// A callable borrowed for the length of one call: what the waits take in
// place of a std::function. A std::function made from a lambda instantiates
// its whole manager and invoker for every lambda of every test (about three
// times the compile time of this); this is two pointers and one small thunk
// per lambda. Only for parameters: it refers to the callable, so one kept
// past the call it was passed to would dangle.
template<typename Signature>
class FunctionRef;

template<typename R, typename... Args>
class FunctionRef<R(Args...)>
{
public:
    FunctionRef() noexcept = default;
    // An empty std::function gives an empty reference, as it tests false.
    FunctionRef(const std::function<R(Args...)> &function) noexcept
        : m_object(function ? const_cast<std::function<R(Args...)> *>(&function) : nullptr)
        , m_call(function ? &call<const std::function<R(Args...)>> : nullptr)
    {
    }
    template<typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>
                                                     && !std::is_same_v<std::decay_t<F>, std::function<R(Args...)>>>>
    FunctionRef(F &&callable) noexcept
        : m_object(const_cast<void *>(static_cast<const void *>(std::addressof(callable))))
        , m_call(&call<std::remove_reference_t<F>>)
    {
    }

    explicit operator bool() const noexcept { return m_call != nullptr; }
    R operator()(Args... args) const { return m_call(m_object, std::forward<Args>(args)...); }

private:
    template<typename F>
    static R call(void *object, Args... args)
    {
        return (*static_cast<F *>(object))(std::forward<Args>(args)...);
    }
    void *m_object = nullptr;
    R (*m_call)(void *, Args...) = nullptr;
};
