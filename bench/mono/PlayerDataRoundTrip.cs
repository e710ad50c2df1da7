// The player record written and read back in memory by the .NET serialiser, the reference the
// game's own data files are measured against. Prints the microseconds of one round trip (the
// median of 50 batches).
using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable] public class PlayerData {
  public int coins { get; set; }
  public bool isBGMOn { get; set; }
  public bool isSFXOn { get; set; }
  public bool isLoggedInToFB { get; set; }
  public string playerName { get; set; }
  public int gold { get; set; }
}

public static class RoundTrip {
  public static int Main() {
    var player = new PlayerData { coins = 48250, isBGMOn = true, isSFXOn = false, isLoggedInToFB = true,
                                  playerName = "Player3071", gold = 17 };
    var formatter = new BinaryFormatter();
    const int perBatch = 2000;
    var batches = new double[50];
    for (int b = -5; b < batches.Length; ++b) {  // the first batches warm the JIT
      var watch = Stopwatch.StartNew();
      for (int i = 0; i < perBatch; ++i) {
        var stream = new MemoryStream();
        formatter.Serialize(stream, player);
        stream.Position = 0;
        var back = (PlayerData)formatter.Deserialize(stream);
        if (back.coins != player.coins || back.playerName != player.playerName) return 1;
      }
      if (b >= 0) batches[b] = watch.Elapsed.TotalMilliseconds * 1000.0 / perBatch;
    }
    Array.Sort(batches);
    Console.WriteLine(batches[batches.Length / 2].ToString(System.Globalization.CultureInfo.InvariantCulture));
    return 0;
  }
}
