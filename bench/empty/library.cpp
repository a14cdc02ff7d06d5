// A shared library with nothing in it: the benchmarks load it in a fresh
// process as the floor under loading the module.
extern "C" int qx_empty_library() { return 0; }
