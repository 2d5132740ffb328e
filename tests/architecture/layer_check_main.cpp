// layer_check LAYERS_FILE SRC_ROOT: fails when an include of the tree goes up the layer order.
#include <iostream>
#include <string>
#include <vector>

#include "layer_check.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return deepreef::layers::RunLayerCheck(args, std::cout, std::cerr);
}
