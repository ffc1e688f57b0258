#pragma once

// Building blocks of the data model: index-range arrays, owning singly linked
// lists with stable element addresses, and key fields that keep a list's lookup
// index honest when someone writes them directly.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Feld<T, Von, Bis>: a fixed array indexed Von..Bis, so that code can use the
// round, judge or channel numbers as they are counted everywhere else
// (Gruppe[1] is round 1). An index outside the range stops the program with a
// message instead of silently touching a neighbouring field.

[[noreturn]] inline void FeldIndexFehler(int Index, int Von, int Bis) {
  std::fprintf(stderr, "Feld: Index %d ausserhalb %d..%d\n", Index, Von, Bis);
  std::abort();
}

template <class T, int Von, int Bis> class Feld {
  static_assert(Bis >= Von, "empty index range");

public:
  static constexpr int ErsterIndex = Von;
  static constexpr int LetzterIndex = Bis;
  static constexpr std::size_t Anzahl = static_cast<std::size_t>(Bis - Von + 1);

  constexpr Feld() = default;
  constexpr Feld(std::initializer_list<T> Werte) {
    std::size_t i = 0;
    for (const T& w : Werte) {
      if (i == Anzahl) break;
      a_[i++] = w;
    }
  }
  static constexpr Feld Alle(const T& Wert) {
    Feld f;
    f.a_.fill(Wert);
    return f;
  }

  static constexpr bool InBereich(int Index) { return Index >= Von && Index <= Bis; }
  constexpr T& operator[](int Index) {
    if (!InBereich(Index)) [[unlikely]]
      FeldIndexFehler(Index, Von, Bis);
    return a_[static_cast<std::size_t>(Index - Von)];
  }
  constexpr const T& operator[](int Index) const {
    if (!InBereich(Index)) [[unlikely]]
      FeldIndexFehler(Index, Von, Bis);
    return a_[static_cast<std::size_t>(Index - Von)];
  }

  constexpr void fill(const T& Wert) { a_.fill(Wert); }
  static constexpr std::size_t size() { return Anzahl; }
  constexpr T* data() { return a_.data(); }
  constexpr const T* data() const { return a_.data(); }
  constexpr auto begin() { return a_.begin(); }
  constexpr auto end() { return a_.end(); }
  constexpr auto begin() const { return a_.begin(); }
  constexpr auto end() const { return a_.end(); }
  bool operator==(const Feld&) const = default;

private:
  std::array<T, Anzahl> a_{};
};

// ---------------------------------------------------------------------------
// SchluesselInt: an integer field that a list index is keyed by (a
// participant's EdvNr, a score record's round). It reads and writes like an
// int; a write that changes the value while the record sits in an indexed list
// marks that list's index stale, so the next lookup rebuilds it. Records can
// therefore keep plain field assignment (rounds renumbered in place, a cut
// participant set to -1) without lookups ever answering from an old state.

struct IndexMarke {
  bool veraltet = true;
};

class SchluesselInt {
public:
  constexpr SchluesselInt() = default;
  constexpr explicit SchluesselInt(std::int32_t Wert) : wert_(Wert) {}
  // A copy is a plain value: it belongs to no list.
  constexpr SchluesselInt(const SchluesselInt& o) noexcept : wert_(o.wert_) {}
  SchluesselInt& operator=(const SchluesselInt& o) noexcept { return *this = o.wert_; }
  SchluesselInt& operator=(std::int32_t Wert) noexcept {
    if (Wert != wert_) {
      wert_ = Wert;
      if (marke_) marke_->veraltet = true;
    }
    return *this;
  }
  constexpr operator std::int32_t() const noexcept { return wert_; }

  SchluesselInt& operator+=(std::int32_t d) noexcept { return *this = wert_ + d; }
  SchluesselInt& operator-=(std::int32_t d) noexcept { return *this = wert_ - d; }
  SchluesselInt& operator++() noexcept { return *this = wert_ + 1; }
  SchluesselInt& operator--() noexcept { return *this = wert_ - 1; }
  std::int32_t operator++(int) noexcept {
    const std::int32_t alt = wert_;
    *this = wert_ + 1;
    return alt;
  }
  std::int32_t operator--(int) noexcept {
    const std::int32_t alt = wert_;
    *this = wert_ - 1;
    return alt;
  }

  // Used by the list index only.
  void IndexAnbinden(IndexMarke* Marke) noexcept { marke_ = Marke; }

private:
  std::int32_t wert_ = 0;
  IndexMarke* marke_ = nullptr;
};

// JSON writers reach these through argument-dependent lookup, so a key field
// serialises as the number it is without the model knowing any JSON library.
template <class J> void to_json(J& j, const SchluesselInt& s) {
  j = static_cast<std::int32_t>(s);
}
template <class J> void from_json(const J& j, SchluesselInt& s) {
  s = j.template get<std::int32_t>();
}

// ---------------------------------------------------------------------------
// Glied<T>: the `next` member of a record. It owns the rest of the list, but
// copying a record never copies (or steals) its place in a list: a copy starts
// unlinked and an assignment keeps the destination's own successor. Reading it
// gives the next record, so `for (p = Liste.get(); p; p = p->next)` works.

template <class T, class Index> class Liste;

template <class T> class Glied {
public:
  constexpr Glied() noexcept = default;
  Glied(const Glied&) noexcept {}
  Glied& operator=(const Glied&) noexcept { return *this; }
  ~Glied() = default;

  operator T*() const noexcept { return p_.get(); }
  T* operator->() const noexcept { return p_.get(); }
  T* get() const noexcept { return p_.get(); }

private:
  template <class, class> friend class Liste;
  std::unique_ptr<T> p_;
};

// ---------------------------------------------------------------------------
// Index policies of Liste. The list tells its index about every node that
// enters or leaves and about every reordering.

struct KeinIndex {
  template <class T> void VornEingefuegt(T&) {}
  template <class T> void Eingefuegt(T&) {}
  template <class T> void Entfernt(T&) {}
  void Umgeordnet() {}
  void Geleert() {}
};

// Lookup by a 64-bit key built from SchluesselInt fields. Each key maps to all
// nodes holding it, in list order, so "the first record with this key" stays
// exactly what a walk from the head would find. Policy P supplies
//   static std::uint64_t Schluessel(const T&);
//   static void Anbinden(T&, IndexMarke*);   // hands the marker to the key fields
template <class T, class P> class SchluesselIndex {
public:
  SchluesselIndex() = default;
  SchluesselIndex(SchluesselIndex&&) noexcept = default;
  SchluesselIndex& operator=(SchluesselIndex&&) noexcept = default;

  void VornEingefuegt(T& n) {
    Zustand& z = zustand();
    P::Anbinden(n, &z.marke);
    if (z.marke.veraltet) return;
    z.karte[P::Schluessel(n)].umgekehrt.push_back(&n);
  }
  void Eingefuegt(T& n) {
    Zustand& z = zustand();
    P::Anbinden(n, &z.marke);
    z.marke.veraltet = true;
  }
  void Entfernt(T& n) {
    P::Anbinden(n, nullptr);
    if (!z_ || z_->marke.veraltet) return;
    auto it = z_->karte.find(P::Schluessel(n));
    if (it == z_->karte.end()) return;
    auto& v = it->second.umgekehrt;
    v.erase(std::remove(v.begin(), v.end(), &n), v.end());
    if (v.empty()) z_->karte.erase(it);
  }
  void Umgeordnet() {
    if (z_) z_->marke.veraltet = true;
  }
  void Geleert() {
    if (!z_) return;
    z_->karte.clear();
    z_->marke.veraltet = false;
  }

  // The nodes of one key. Kept back to front, so that a node entering at the
  // head of the list (how files are read) costs the same however many nodes
  // already share its key; iterating gives list order.
  struct Treffer {
    std::vector<T*> umgekehrt;
    auto begin() const { return umgekehrt.rbegin(); }
    auto end() const { return umgekehrt.rend(); }
    T* front() const { return umgekehrt.back(); }
    std::size_t size() const { return umgekehrt.size(); }
  };

  // All nodes with this key in list order, or nullptr.
  const Treffer* Suche(T* Kopf, std::uint64_t Schluessel) const {
    if (!Kopf) return nullptr;
    Zustand& z = zustand();
    if (z.marke.veraltet) Aufbauen(z, Kopf);
    auto it = z.karte.find(Schluessel);
    return it == z.karte.end() ? nullptr : &it->second;
  }

private:
  struct Zustand {
    IndexMarke marke;
    std::unordered_map<std::uint64_t, Treffer> karte;
  };
  Zustand& zustand() const {
    if (!z_) {
      z_ = std::make_unique<Zustand>();
      z_->marke.veraltet = false; // an index of nothing is accurate
    }
    return *z_;
  }
  static void Aufbauen(Zustand& z, T* Kopf) {
    z.karte.clear();
    for (T* p = Kopf; p; p = p->next)
      z.karte[P::Schluessel(*p)].umgekehrt.push_back(p);
    for (auto& [schluessel, treffer] : z.karte)
      std::reverse(treffer.umgekehrt.begin(), treffer.umgekehrt.end());
    z.marke.veraltet = false;
  }
  // On the heap so that the key fields' marker pointer survives moving the
  // list; mutable because a lookup may rebuild it.
  mutable std::unique_ptr<Zustand> z_;
};

// ---------------------------------------------------------------------------
// Liste<T>: the head of an owning singly linked list of records whose `next`
// member is a Glied<T>. Element addresses never change while a node is in the
// list, so links may point at them. Insertion at the front is the normal way
// in; every order beyond that comes from explicit (stable) sorting or from
// insert_after. Destruction is iterative, so long lists cannot exhaust the stack.

template <class T, class Index = KeinIndex> class Liste {
public:
  Liste() = default;
  Liste(const Liste&) = delete;
  Liste& operator=(const Liste&) = delete;
  Liste(Liste&& o) noexcept : kopf_(std::move(o.kopf_)), index_(std::move(o.index_)) {}
  Liste& operator=(Liste&& o) noexcept {
    if (this != &o) {
      clear();
      kopf_ = std::move(o.kopf_);
      index_ = std::move(o.index_);
    }
    return *this;
  }
  ~Liste() { clear(); }

  T* get() const noexcept { return kopf_.get(); }
  T* front() const noexcept { return kopf_.get(); }
  bool empty() const noexcept { return !kopf_; }
  explicit operator bool() const noexcept { return static_cast<bool>(kopf_); }
  std::size_t size() const noexcept {
    std::size_t n = 0;
    for (T* p = kopf_.get(); p; p = p->next)
      ++n;
    return n;
  }

  // Takes ownership and makes the node the new head.
  T* push_front(std::unique_ptr<T> Knoten) {
    if (!Knoten) return nullptr;
    T* n = Knoten.get();
    Knoten->next.p_ = std::move(kopf_);
    kopf_ = std::move(Knoten);
    index_.VornEingefuegt(*n);
    return n;
  }
  // Inserts behind Pos, which must be a node of this list; at the front when
  // Pos is null.
  T* insert_after(T* Pos, std::unique_ptr<T> Knoten) {
    if (!Pos) return push_front(std::move(Knoten));
    if (!Knoten) return nullptr;
    T* n = Knoten.get();
    Knoten->next.p_ = std::move(Pos->next.p_);
    Pos->next.p_ = std::move(Knoten);
    index_.Eingefuegt(*n);
    return n;
  }
  // Appends at the end (walks the list).
  T* push_back(std::unique_ptr<T> Knoten) { return insert_after(last(), std::move(Knoten)); }
  T* last() const noexcept {
    T* p = kopf_.get();
    while (p && p->next)
      p = p->next;
    return p;
  }

  // Takes the node out of the list and hands it over; empty when the node is
  // absent or not in this list.
  std::unique_ptr<T> unlink(const T* Knoten) {
    if (!Knoten || !kopf_) return nullptr;
    std::unique_ptr<T>* platz = &kopf_;
    while (*platz && platz->get() != Knoten)
      platz = &(*platz)->next.p_;
    if (!*platz) return nullptr;
    std::unique_ptr<T> raus = std::move(*platz);
    *platz = std::move(raus->next.p_);
    index_.Entfernt(*raus);
    return raus;
  }
  std::unique_ptr<T> pop_front() { return unlink(kopf_.get()); }
  // Releases the node; false when it is not in this list.
  bool erase(const T* Knoten) { return static_cast<bool>(unlink(Knoten)); }
  // Releases every node for which Pred is true; keeps the order of the rest.
  template <class Pred> std::size_t erase_if(Pred pred) {
    std::size_t n = 0;
    std::unique_ptr<T>* platz = &kopf_;
    while (*platz) {
      if (pred(**platz)) {
        std::unique_ptr<T> raus = std::move(*platz);
        *platz = std::move(raus->next.p_);
        index_.Entfernt(*raus);
        ++n;
      } else {
        platz = &(*platz)->next.p_;
      }
    }
    return n;
  }

  void clear() noexcept {
    while (kopf_) {
      std::unique_ptr<T> n = std::move(kopf_);
      kopf_ = std::move(n->next.p_);
    }
    index_.Geleert();
  }

  // Stable ascending order by Less; equal nodes keep their relative order.
  template <class Less> void stable_sort(Less less) {
    std::vector<std::unique_ptr<T>> knoten;
    while (kopf_) {
      std::unique_ptr<T> n = std::move(kopf_);
      kopf_ = std::move(n->next.p_);
      knoten.push_back(std::move(n));
    }
    std::stable_sort(
        knoten.begin(), knoten.end(),
        [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) { return less(*a, *b); });
    for (auto it = knoten.rbegin(); it != knoten.rend(); ++it) {
      (*it)->next.p_ = std::move(kopf_);
      kopf_ = std::move(*it);
    }
    index_.Umgeordnet();
  }

  // Forward iteration over the records.
  template <class U> class Iter {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<U>;
    using difference_type = std::ptrdiff_t;
    using pointer = U*;
    using reference = U&;
    Iter() = default;
    explicit Iter(U* p) : p_(p) {}
    U& operator*() const { return *p_; }
    U* operator->() const { return p_; }
    Iter& operator++() {
      p_ = p_->next;
      return *this;
    }
    Iter operator++(int) {
      Iter alt = *this;
      ++*this;
      return alt;
    }
    bool operator==(const Iter&) const = default;

  private:
    U* p_ = nullptr;
  };
  using iterator = Iter<T>;
  using const_iterator = Iter<const T>;
  iterator begin() noexcept { return iterator(kopf_.get()); }
  iterator end() noexcept { return iterator(); }
  const_iterator begin() const noexcept { return const_iterator(kopf_.get()); }
  const_iterator end() const noexcept { return const_iterator(); }

  Index& index() noexcept { return index_; }
  const Index& index() const noexcept { return index_; }

private:
  std::unique_ptr<T> kopf_;
  Index index_;
};
