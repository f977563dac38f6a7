#pragma once

// The special members of a kit's description struct (a setup, its texts),
// declared in the struct and defaulted once in the kit's own file. Each
// screen fills such a struct in, copies and destroys it; with the members
// inline, every batch of screens compiled its own copy of each of them,
// string by string. The struct keeps its default member values.
//   struct ListPageSetup { TESSA_MEMBERS_OUT_OF_LINE(ListPageSetup); ... };
//   TESSA_MEMBERS_DEFAULTED(ListPageSetup, ListPageSetup)   // in list_page.cpp
#define TESSA_MEMBERS_OUT_OF_LINE(Name)                                                            \
    Name();                                                                                        \
    ~Name();                                                                                       \
    Name(const Name &);                                                                            \
    Name(Name &&) noexcept;                                                                        \
    Name &operator=(const Name &);                                                                 \
    Name &operator=(Name &&) noexcept

#define TESSA_MEMBERS_DEFAULTED(Qualified, Name)                                                   \
    Qualified::Name() = default;                                                                   \
    Qualified::~Name() = default;                                                                  \
    Qualified::Name(const Qualified &) = default;                                                  \
    Qualified::Name(Qualified &&) noexcept = default;                                              \
    Qualified &Qualified::operator=(const Qualified &) = default;                                  \
    Qualified &Qualified::operator=(Qualified &&) noexcept = default;
