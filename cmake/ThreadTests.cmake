# The tests whose code crosses threads, and the layers they need: the work queue that other
# threads post to, the store's writer thread, the HTTP and remote configuration clients with their loopback servers, the
# analytics outbox and its uploader, the simulator's remote configuration, the simulated ad
# networks and the game's ad code that their threads call back into. The ThreadSanitizer
# build (PATHLET_TSAN, scripts/test.sh --tsan) builds and runs these alone, in
# pathlet_thread_tests; the normal suite holds them as it holds every test.
# To add some, name their folder (every .cpp under it counts) or a single file here, and the layer
# they test in PATHLET_THREAD_TEST_LAYERS. A folder that does not exist yet adds nothing until it
# does; a file must exist.
set(PATHLET_THREAD_TESTS
    tests/platform/MainThreadTest.cpp
    tests/platform/StoreWriterTest.cpp
    tests/platform/net/HttpClientTest.cpp
    tests/platform/net/RemoteConfigClientTest.cpp
    tests/platform/analytics
    tests/platform/adnetworks
    tests/ads
    tests/sim/SimRemoteConfigTest.cpp
    tests/sim/SimAdsTest.cpp)
