// Scene files: any text is built or refused with errors, never a crash; a scene that builds
// also plays a few frames and goes down with its runtime.
#include "content_fuzz.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace deepreef::fuzz;
    BeginInput();
    ContentRun run;
    static_cast<void>(run.PlayScene(AsText(data, size), 3));
    return 0;
}
