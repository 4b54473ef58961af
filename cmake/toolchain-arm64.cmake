# Cross build for 64-bit ARM Linux (the CPU of Android phones) with Debian's multiarch: the
# cross compilers of crossbuild-essential-arm64 and the :arm64 -dev packages under /usr.
# Built programs run here under qemu-user, which CTest uses for tests.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm64.cmake -DRIDGELINE_HOST_TOOLS=build-host
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Only the target's .pc files, never this machine's.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for the target")
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
find_program(RL_QEMU_AARCH64 qemu-aarch64-static qemu-aarch64)
if(RL_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${RL_QEMU_AARCH64})
endif()
