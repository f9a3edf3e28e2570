// The MIDI library's JACK output keeps its ring buffers when it cannot reach
// a server, and nothing frees them; that leak is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:jack_ringbuffer_create\n";
}
