// Preloaded into the game by the window test under the sanitizers: libraries that the desktop
// back ends load and unload again (the GL driver) leave allocations that the leak check at exit
// can only call "<unknown module>", which no suppression can name. Keeping every module loaded
// lets the check name them, so scripts/lsan.supp suppresses exactly the system libraries.
extern "C" int dlclose(void* /*handle*/) { return 0; }
