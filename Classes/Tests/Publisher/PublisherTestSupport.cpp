#include "Classes/Tests/Publisher/PublisherTestSupport.h"

void ResetPublisherClients()
{
    ZorMetrics::Reset();
}
