// Built only by the layering tests, against one layer: the header named here belongs to a layer
// above it, is another layer's internal header, or climbs out of the include root with "..", so
// this must not compile.
#include PROBE_HEADER
