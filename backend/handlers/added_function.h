#pragma once

// Defines a file's own function and hands it to `adder` when the program
// starts (a registry's add, which keeps it to run later): how a handlers
// file adds its bin tabs and kinds beside its routes.
#define TESSA_ADDED_FUNCTION(adder, function)                                                                          \
    static void function();                                                                                            \
    [[maybe_unused]] static const bool function##Added = adder(&function);                                             \
    static void function()
