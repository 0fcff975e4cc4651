// A module that is only there for its version resource.
extern "C" __declspec(dllexport) int LongVersionModule() { return 0; }
