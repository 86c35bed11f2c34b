// Built only by the layering tests, against one layer: the header named here belongs to a layer
// above it, so this must not compile.
#include PROBE_HEADER
