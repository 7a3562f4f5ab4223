#pragma once
// A hook that its owner must be given: a page, bar or command calls back
// into the window through it, and the window sets every one of them where
// it builds the part. Calling one that nobody set is a fault of the wiring,
// never a state the program may be in, so it is reported, not skipped
// quietly (see ReportUnsetHook). Each hook carries its name for the report
// and for the wiring test that checks every hook of the window is set.
#include <functional>
#include <type_traits>
#include <utility>

// A call of an unset hook. Every build but a Release build stops the
// program with the hook's name: the developer and the tests (RelWithDebInfo
// is the default build) cannot miss it. A Release build writes the name to
// the log as a critical message and the call does nothing (it returns a
// value-initialised result), so a user's open project is not lost to it.
void ReportUnsetHook(const char *name);
// True when ReportUnsetHook stops the program.
bool UnsetHooksAreFatal();

template <typename Signature> class TRequiredHook;

template <typename R, typename... Args> class TRequiredHook<R(Args...)> {
public:
    using TFunction = std::function<R(Args...)>;

    explicit TRequiredHook(const char *name) : FName(name) {}
    TRequiredHook(const char *name, TFunction function) : FName(name), FFunction(std::move(function)) {}

    // Setting the function keeps the hook's name.
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, TRequiredHook> &&
                                                      std::is_constructible_v<TFunction, F>>>
    TRequiredHook &operator=(F &&function)
    {
        FFunction = TFunction(std::forward<F>(function));
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(FFunction); }
    const char *Name() const { return FName; }

    R operator()(Args... args) const
    {
        if (!FFunction) {
            ReportUnsetHook(FName);
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return FFunction(std::forward<Args>(args)...);
    }

private:
    const char *FName;
    TFunction FFunction;
};
