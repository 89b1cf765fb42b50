#pragma once
// MS-NRBF writer: lays a graph out the way .NET's BinaryFormatter does. Header (root id 1),
// then the root and every object it reaches at top level in first-referenced order, each
// library record just before the first record whose metadata cites it, the first instance of
// a class with its metadata and later ones as ClassWithId, strings in place at their first
// occurrence, references for objects and arrays, value types in place with negative ids,
// runs of nulls in arrays, and MessageEnd. One id counter serves objects and libraries.
#include <string>

#include "engine/storage/nrbf_error.h"
#include "engine/storage/nrbf_value.h"

namespace engine {

// `root` is an object, an array or a string. Throws NrbfError when the graph cannot be
// written: a value that does not fit its declared type, text that is not UTF-8, one class
// name with two member layouts, value types nested too deep.
std::string WriteNrbf(const NrbfValue& root);

}  // namespace engine
