#pragma once
// The arguments of a part's check and update (flags, options, addMessages).

// Flags: CHECK_SELF is set at every call and tested nowhere;
// CHECK_ACCESSORIES_AND_CHILDREN also runs the accessory rules and checks
// every child.
constexpr int CHECK_SELF = 1;
constexpr int CHECK_ACCESSORIES_AND_CHILDREN = 4;
constexpr int CHECK_ALL = CHECK_SELF | CHECK_ACCESSORIES_AND_CHILDREN;
// The options of every call: passed on, read by no class.
constexpr int CHECK_OPTIONS = 7;
