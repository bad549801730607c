#pragma once
// A group of optional values stored without the padding each std::optional
// carries: every member bare, side by side, and one bit per member telling
// whether it is present. An optional<float> takes 8 bytes; packed, a float
// takes 4 and a bit. The members are named once, as the template's list.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>

namespace okn {

namespace detail {
template <class>
struct BareValue;
template <class T, class R>
struct BareValue<std::optional<T> R::*> {
  using type = T;
};
template <auto A, auto B>
consteval bool sameMember() {
  if constexpr (std::is_same_v<decltype(A), decltype(B)>)
    return A == B;
  else
    return false;
}
// The number of members of an aggregate, found by trying to brace-initialise
// it with one value more at a time.
struct AnyValue {
  template <class T>
  operator T() const;
};
template <class T, class... Values>
consteval std::size_t memberCount() {
  if constexpr (requires { T{Values{}..., AnyValue{}}; })
    return memberCount<T, Values..., AnyValue>();
  else
    return sizeof...(Values);
}

template <class>
struct MemberType;
template <class T, class R>
struct MemberType<T R::*> {
  using type = T;
};
}  // namespace detail

// The type of the member a member pointer names: std::optional<float> for
// &PlacementValues::posX.
template <auto M>
using MemberValue = typename detail::MemberType<decltype(M)>::type;

template <class R, auto... Members>
class PackedValues {
  static_assert(sizeof...(Members) <= 32, "one bit of a 32-bit mask per member");
  static_assert(sizeof...(Members) == detail::memberCount<R>(), "every member of the group, each once");

 public:
  PackedValues() = default;
  explicit PackedValues(const R& r) {
    std::size_t k = 0;
    ((put(std::get<indexOf<Members>()>(values_), r.*Members, k++)), ...);
  }

  R unpacked() const {
    R r;
    std::size_t k = 0;
    ((r.*Members = take(std::get<indexOf<Members>()>(values_), k++)), ...);
    return r;
  }

  // The value of member M, as the unpacked group would hold it.
  template <auto M>
  MemberValue<M> get() const {
    constexpr std::size_t k = indexOf<M>();
    static_assert(k < sizeof...(Members), "not a member of this group");
    return take(std::get<k>(values_), k);
  }

 private:
  std::tuple<typename detail::BareValue<decltype(Members)>::type...> values_{};
  std::uint32_t present_ = 0;

  template <auto M>
  static consteval std::size_t indexOf() {
    std::size_t k = 0, found = sizeof...(Members);
    ((detail::sameMember<M, Members>() ? (found = k, ++k) : ++k), ...);
    return found;
  }
  template <class T>
  void put(T& slot, const std::optional<T>& v, std::size_t k) {
    if (!v) return;
    slot = *v;
    present_ |= std::uint32_t{1} << k;
  }
  template <class T>
  std::optional<T> take(const T& slot, std::size_t k) const {
    return present_ >> k & 1 ? std::optional<T>(slot) : std::nullopt;
  }
};

}  // namespace okn
