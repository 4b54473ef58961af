#include <cstdio>

int main() {
  std::puts("Ridgeline");
  return 0;
}
