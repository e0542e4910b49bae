// The stub program that makes the GoogleTest programs' precompiled header
// (gemora_setup_test_programs in cmake/GemoraTests.cmake): it holds no tests.
int main() { return 0; }
