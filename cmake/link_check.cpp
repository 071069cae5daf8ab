// Links one library whole against only the libraries it declares; see cmake/Quillrun.cmake.
int main() { return 0; }
