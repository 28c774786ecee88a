# Sourced by the build scripts: when ccache is installed, the compiler runs through it
# (launcher=(...) for cmake's configure line), with what it needs to reuse objects built with
# precompiled headers, set here since a CI machine has no ccache configuration of its own.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
fi
