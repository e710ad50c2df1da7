// The game's records as a .NET program declares them; writes them and reads files back.
//   peer.exe write DIR      writes the records with the values below into DIR
//   peer.exe read FILE...   prints one line per file
using System;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable] public class PlayerData {
  public int coins { get; set; }
  public bool isBGMOn { get; set; }
  public bool isSFXOn { get; set; }
  public bool isLoggedInToFB { get; set; }
  public string playerName { get; set; }
  public int gold { get; set; }
}

public class MarketData {
  [Serializable] public class SaveMarketData {
    public int sID; public int sCurrentMoney; public int sMoney; public int sTimeDuration; public bool sIsLocked;
  }
}

[Serializable] public class SaveItem { public string indexes; }

[Serializable] public class SaveDaily {
  public DateTime time; public int days; public int claimedDays; public bool hasPendingDaliyReward; public int adjustedTime;
}

// A reader of the game's files binds their classes whatever library they name.
sealed class AnyLibrary : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) { return typeof(Peer).Assembly.GetType(typeName, true); }
}

public static class Peer {
  static void Write(string path, object o) { using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, o); }

  static object Read(string path) {
    using (var f = File.OpenRead(path)) {
      var formatter = new BinaryFormatter();
      formatter.Binder = new AnyLibrary();
      return formatter.Deserialize(f);
    }
  }

  static string Show(object o) {
    var p = o as PlayerData;
    if (p != null) return string.Format("PlayerData {0} {1} {2} {3} {4} {5}", p.coins, p.isBGMOn, p.isSFXOn, p.isLoggedInToFB, p.playerName ?? "<null>", p.gold);
    var m = o as MarketData.SaveMarketData;
    if (m != null) return string.Format("SaveMarketData {0} {1} {2} {3} {4}", m.sID, m.sCurrentMoney, m.sMoney, m.sTimeDuration, m.sIsLocked);
    var s = o as SaveItem;
    if (s != null) return "SaveItem " + (s.indexes ?? "<null>");
    var d = o as SaveDaily;
    if (d != null) return string.Format("SaveDaily {0} {1} {2} {3} {4} {5}", d.time.Ticks, d.time.Kind, d.days, d.claimedDays, d.hasPendingDaliyReward, d.adjustedTime);
    return "unknown " + o.GetType().FullName;
  }

  public static int Main(string[] args) {
    Console.OutputEncoding = new UTF8Encoding(false);
    if (args.Length >= 2 && args[0] == "write") {
      string dir = args[1];
      Write(dir + "/PlayerData.dat", new PlayerData { coins = 42, isBGMOn = false, isSFXOn = true, isLoggedInToFB = true, playerName = "Zoë 7", gold = 2147483647 });
      Write(dir + "/NoName.dat", new PlayerData { coins = 1, playerName = null });
      Write(dir + "/GoldMarket.dat", new MarketData.SaveMarketData { sID = 2, sCurrentMoney = 70000, sMoney = 100000, sTimeDuration = 30, sIsLocked = true });
      Write(dir + "/StoreData.dat", new SaveItem { indexes = "0,5,11," });
      Write(dir + "/DailyRewardTime.dat", new SaveDaily { time = new DateTime(2027, 3, 4, 5, 6, 7, 890, DateTimeKind.Local), days = 6, claimedDays = 4, hasPendingDaliyReward = true, adjustedTime = -86399 });
      return 0;
    }
    if (args.Length >= 2 && args[0] == "read") {
      for (int i = 1; i < args.Length; ++i) Console.WriteLine(Show(Read(args[i])));
      return 0;
    }
    Console.Error.WriteLine("usage: peer.exe write DIR | read FILE...");
    return 2;
  }
}
