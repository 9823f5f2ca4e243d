using System.Collections.Generic;

namespace Kobrix.Localisation.Types
{
    // One language's localisation table file: the table from key to display text, and three members the
    // game does not read.
    public class LocalisationTypesRecord
    {
        public string language;
        public int revision;
        public string notes;
        public Dictionary<string, string> table = new Dictionary<string, string>();
    }
}
