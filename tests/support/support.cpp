// Compiles the test fixtures once so their meta-objects exist for every test.
#include "fakeswitcher.h"
#include "httpserver.h"
#include "logcapture.h"
#include "loopbackchannel.h"
