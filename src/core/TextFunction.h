#pragma once
// A callback that gives a text: a report's computed field, a grid column's display text, a cell hint,
// a delete check's refusal. It takes only callables whose own result is a QString. With
// QT_USE_QSTRINGBUILDER a lambda whose result type is deduced from `a + b` returns a builder that
// refers to temporaries already destroyed when the caller reads it; such a lambda must declare
// `-> QString`, and here it does not compile without it.
//
//   core::TextFunction<const QVariant&> format = [](const QVariant& v) -> QString { return v.toString() + u'%'; };

#include <QtCore/QString>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace core {

template <typename... Args>
class TextFunction : public std::function<QString(Args...)> {
    using Base = std::function<QString(Args...)>;

public:
    TextFunction() = default;
    TextFunction(std::nullptr_t) noexcept {}

    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, TextFunction> && std::is_invocable_v<F&, Args...>)
    TextFunction(F f) : Base(std::move(f))
    {
        static_assert(std::is_same_v<std::remove_cvref_t<std::invoke_result_t<F&, Args...>>, QString>,
                      "a text callback must return a QString: declare `-> QString` on the lambda");
    }
};

} // namespace core
