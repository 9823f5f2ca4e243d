#include "Classes/Tests/Publisher/PublisherTestSupport.h"
#include "Classes/ZorPortal.h"

void ResetPublisherClients()
{
    ZorMetrics::Reset();
    ZorPortal::Reset();
}
