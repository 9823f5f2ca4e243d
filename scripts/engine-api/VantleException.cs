using System;

namespace VantleEngine
{
    // The exception the engine raises for script mistakes it detects.
    [Serializable]
    public class VantleException : SystemException
    {
        public VantleException() : base("A Vantle Runtime exception occurred!")
        {
        }

        public VantleException(string message) : base(message)
        {
        }

        public VantleException(string message, Exception innerException) : base(message, innerException)
        {
        }
    }
}
