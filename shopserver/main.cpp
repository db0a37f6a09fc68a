// The web-shop server program.
#include "ShopApp.h"

int main(int argc, char** argv) { return shop::App::run(argc, argv); }
