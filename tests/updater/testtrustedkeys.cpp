// The test build of the updater trusts the test key only.
#include "releaseverifier.h"
#include "testkeys.h"

QList<QByteArray> trustedReleaseKeys()
{
    return {TestKeys::publicKey()};
}
