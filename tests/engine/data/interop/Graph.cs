// A graph with most of what the .NET serialiser writes: an inline struct, shared and cyclic
// references, every single-array record, a BinaryArray, a generic system class, boxed values.
//   peer.exe write FILE     writes the graph
//   peer.exe read FILE...   prints a summary of each file's graph
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable] public struct Point { public int x; public string label; }
[Serializable] public class Node { public int value; public Node next; }
[Serializable] public class Outer {
  public Point point; public Node first; public Node second; public int[] ints; public string[] names; public object[] things;
  public Node[] nodes; public int[,] grid; public List<int> list; public object boxed; public char letter; public decimal price;
  public TimeSpan span; public string text; public string sameText; public long big; public double ratio; public float small;
}

sealed class AnyLibrary : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) {
    return typeof(Peer).Assembly.GetType(typeName) ?? Type.GetType(typeName + ", " + assemblyName, true);
  }
}

public static class Peer {
  static Outer Make() {
    var o = new Outer();
    o.point.x = -3; o.point.label = "p";
    o.first = new Node { value = 7 }; o.first.next = o.first; o.second = new Node { value = 8, next = o.first };
    o.ints = new int[] { 1, -2, 3 }; o.names = new string[] { "a", null, "a" };
    o.things = new object[300]; o.things[0] = 5; o.things[1] = o.second; o.things[299] = "last";
    o.nodes = new Node[] { o.first, null, null };
    o.grid = new int[2, 3]; o.grid[1, 2] = 9;
    o.list = new List<int> { 4, 5 };
    o.boxed = 2.5; o.letter = 'é'; o.price = 12.75m; o.span = TimeSpan.FromMilliseconds(1500);
    o.text = "shared"; o.sameText = o.text; o.big = long.MinValue; o.ratio = 1.0 / 3; o.small = -0.1f;
    return o;
  }

  static string Show(Outer o) {
    int nulls = 0;
    foreach (var t in o.things) if (t == null) ++nulls;
    return string.Join("|", new string[] {
      o.point.x + "," + o.point.label, o.first.value + "," + ReferenceEquals(o.first.next, o.first),
      o.second.value + "," + ReferenceEquals(o.second.next, o.first), string.Join(",", o.ints),
      string.Join(",", Array.ConvertAll(o.names, n => n ?? "<null>")),
      o.things[0] + "," + ReferenceEquals(o.things[1], o.second) + "," + o.things[299] + "," + nulls,
      ReferenceEquals(o.nodes[0], o.first) + "," + (o.nodes[1] == null) + "," + o.nodes.Length,
      o.grid.GetLength(0) + "x" + o.grid.GetLength(1) + "," + o.grid[1, 2], string.Join(",", o.list),
      o.boxed.GetType().Name + "," + ((double)o.boxed).ToString("R"), ((int)o.letter).ToString(),
      o.price.ToString(System.Globalization.CultureInfo.InvariantCulture), o.span.Ticks.ToString(), o.text + "," + o.sameText,
      o.big.ToString(), o.ratio.ToString("R"), o.small.ToString("R") });
  }

  public static int Main(string[] args) {
    Console.OutputEncoding = new UTF8Encoding(false);
    if (args.Length == 2 && args[0] == "write") {
      using (var f = File.Create(args[1])) new BinaryFormatter().Serialize(f, Make());
      return 0;
    }
    if (args.Length >= 2 && args[0] == "read") {
      for (int i = 1; i < args.Length; ++i)
        using (var f = File.OpenRead(args[i])) {
          var formatter = new BinaryFormatter();
          formatter.Binder = new AnyLibrary();
          Console.WriteLine(Show((Outer)formatter.Deserialize(f)));
        }
      return 0;
    }
    Console.Error.WriteLine("usage: peer.exe write FILE | read FILE...");
    return 2;
  }
}
